namespace kh {}
