// Leaks the leak sanitizer is not to report in the tests: the font library
// that cairo finds fonts through keeps its configuration and cached font
// patterns for the life of the program, out of the sanitizer's sight.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
