#pragma once

#include "core/services/share_request.h"

enum class ShareResult {
    shown,        // the sheet is up; what the user does with it is theirs
    unavailable,  // no sheet could be shown
};

// The platform's share facility. share() returns once the sheet is shown; it does not wait for
// the user. May throw. UI thread.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual ShareResult share(const ShareRequest& request) = 0;
};
