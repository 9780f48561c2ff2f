#pragma once

namespace tavrine {

// Turns a held flag into one-frame edge flags.
class SignedTimer {
public:
    void OnUpdate(bool state) {
        mIsPressDown = state && !lastSate;
        mIsPressUp = !state && lastSate;
        lastSate = state;
    }

    // True only in the update where the flag went on (off).
    bool IsPressDown() const { return mIsPressDown; }
    bool IsPressUp() const { return mIsPressUp; }

    bool lastSate = false; // the flag of the previous update

private:
    bool mIsPressDown = false;
    bool mIsPressUp = false;
};

} // namespace tavrine
