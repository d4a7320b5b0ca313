#pragma once

// Registers the readers' stores, use cases and state holders on `sl` (state holders as
// factories). Needs ReaderLocalDataSource registered before the first resolution.
void registerReaderFeatures();
