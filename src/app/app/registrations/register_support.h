#pragma once

// Registers the cache service, storage reset, the FAQ, the support forms and the default-reader
// set-up on `sl`: services and use cases as lazy singletons, each page's state holder as a
// factory. The boxes and FaqLocalDataSource / DefaultReaderLocalDataSource are resolved only when
// first used.
void registerSupportFeatures();
