#include "byte_reader.h"

#include "box_store_error.h"

namespace boxstore {

void ByteReader::throwRangeError() {
    throw RangeError();
}

}  // namespace boxstore
