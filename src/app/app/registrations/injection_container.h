#pragma once

// Fills the service registry once at start-up. Builds nothing: every registration is a lazy
// singleton or a factory, built on first resolution. Needs the boxes open (BoxStoreService).
void initDependencies();
