// A feature naming the shell: must not build.
#include "app/app_router.h"
