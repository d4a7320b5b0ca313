// A feature naming another feature: the layer check must reject it.
#include "features/alpha/alpha_page.h"
#include "features/beta/beta_widget.h"
