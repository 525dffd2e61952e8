// Linked only into the test programs that open a GL context. Mesa's driver keeps a few small
// allocations for the life of the process and is unloaded before the leak check runs, so the
// reports carry no usable stack and no suppression can name them. Every other test program
// keeps leak reports on; these keep every other address and undefined-behaviour check.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
