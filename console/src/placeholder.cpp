// Replaced by the console implementation.
namespace console {}
