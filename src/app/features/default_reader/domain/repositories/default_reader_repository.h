#pragma once

#include <QCoroTask>

// Whether Velmora is the PDF viewer, and the record that the set-up was done. UI thread.
class DefaultReaderRepository {
public:
    virtual ~DefaultReaderRepository() = default;

    virtual QCoro::Task<bool> isDefaultReader() = 0;
    // Throws boxstore::BoxStoreError when the flag cannot be stored.
    virtual void setHasCompletedSetup() = 0;
};
