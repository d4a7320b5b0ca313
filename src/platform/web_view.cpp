#include "platform/web_view.h"

// The interface has no code of its own; this file gives its signals their meta-object.
