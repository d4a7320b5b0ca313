// A core file naming the shell: must not build.
#include "app/app_router.h"
