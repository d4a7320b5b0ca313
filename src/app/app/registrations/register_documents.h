#pragma once

// Registers the document library, the recent, bookmark and pinned collections and the
// file-information data on `sl`, in the order of the registration table (document scanner to
// pinned data source, then file information). Builds nothing: every instance is made on its
// first resolution. The box handles ("recent_box", "bookmark_box", "pinned_box" and the
// unnamed settings box) must be registered before the first resolution, not before this call.
void registerDocumentFeatures();
