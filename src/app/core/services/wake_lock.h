#pragma once

// Keeps the display awake while enabled. Both calls return at once and never fail; the work, if
// any, happens in the background and its failures go to the developer log. UI thread.
class WakeLock {
public:
    virtual ~WakeLock() = default;

    virtual void enable() = 0;
    virtual void disable() = 0;
};
