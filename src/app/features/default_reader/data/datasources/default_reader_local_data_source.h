#pragma once

// Marks the default-reader set-up as completed, under "hasCompletedDefaultReaderSetup" in the
// `settings` box. Nothing reads the flag back.
class DefaultReaderLocalDataSource {
public:
    virtual ~DefaultReaderLocalDataSource() = default;

    // Stores true. Throws boxstore::BoxStoreError when the write fails.
    virtual void setHasCompletedSetup() = 0;
};
