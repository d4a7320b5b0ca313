#pragma once

#include <variant>

struct PermissionInitial {
    friend bool operator==(const PermissionInitial&, const PermissionInitial&) = default;
};
struct PermissionGranted {
    friend bool operator==(const PermissionGranted&, const PermissionGranted&) = default;
};
struct PermissionDenied {
    friend bool operator==(const PermissionDenied&, const PermissionDenied&) = default;
};
// Asking again is pointless: only the system's settings page can grant access.
struct PermissionPermanentlyDenied {
    friend bool operator==(const PermissionPermanentlyDenied&,
                           const PermissionPermanentlyDenied&) = default;
};

using PermissionState = std::variant<PermissionInitial, PermissionGranted, PermissionDenied,
                                     PermissionPermanentlyDenied>;
