#pragma once

#include <cstdint>

namespace boxstore {

// Type bytes of the value encoding. 13..15 are unassigned and refused like any unknown type.
enum TypeId : std::uint8_t {
    kTypeNull = 0,
    kTypeInteger = 1,
    kTypeDouble = 2,
    kTypeBool = 3,
    kTypeText = 4,
    kTypeBytes = 5,
    kTypeIntList = 6,
    kTypeDoubleList = 7,
    kTypeBoolList = 8,
    kTypeTextList = 9,
    kTypeList = 10,
    kTypeMap = 11,
    kTypeBoxReferences = 12,
    kTypeDateTimeWithoutZone = 16,
    kTypeBigInt = 17,
    kTypeDateTime = 18,
};

// Frame key types.
enum KeyTypeId : std::uint8_t { kKeyInteger = 0, kKeyText = 1 };

// Lists and maps nested deeper than this are refused on write and on read, so neither side can
// run out of stack on a hostile or corrupted file. Real records nest two or three levels.
inline constexpr int kMaxNestingDepth = 512;

}  // namespace boxstore
