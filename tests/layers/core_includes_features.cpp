// A core file naming a feature: must not build.
#include "features/reader/pdf/engine/pdf_document.h"
