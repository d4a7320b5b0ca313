#pragma once

// Registers read-aloud on `sl`: the shared PdfTtsService (lazy singleton over the platform's
// engine) and PdfTtsCubit (a factory; each reader screen owns the one it resolved).
void registerTtsFeatures();
