// Command handlers and the shell's services still to be built: each keeps its
// final name and does nothing yet. Whoever builds one moves it into its own
// file and deletes its line here.
#include "shell/command_handlers.h"

