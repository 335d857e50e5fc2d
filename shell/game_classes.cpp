// Placeholder so the game library has a source until the shell lands.
namespace kh {}
