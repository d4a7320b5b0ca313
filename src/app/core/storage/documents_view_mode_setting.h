#pragma once

#include <functional>
#include <memory>

#include "boxstore/box.h"
#include "core/bloc/subscription.h"
#include "core/documents/view_mode.h"

// The list-or-grid choice under "documentsViewMode" in the settings box, shared by the four
// document lists: each reads it when built, writes it on a switch and watches it, so a switch
// in one list reaches the others at once. UI thread.
class DocumentsViewModeSetting {
public:
    explicit DocumentsViewModeSetting(std::shared_ptr<boxstore::Box> settings);

    // 1 is grid; a missing key, another number or another kind of value is list.
    ViewMode read() const;
    // Stores 1 or 0. A failure is not reported: the lists switch anyway.
    void write(ViewMode mode);
    // Calls `onChange` with the mode of every later change of the key, from any writer. The
    // watch ends with the returned handle; a failure to watch gives an inactive handle.
    Subscription watch(std::function<void(ViewMode)> onChange);

private:
    std::shared_ptr<boxstore::Box> m_settings;
};
