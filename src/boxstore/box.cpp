#include "box.h"

namespace boxstore {

std::string boxTypeName(ValueType type) {
    switch (type) {
        case ValueType::Any:
            return "Box<dynamic>";
        case ValueType::Map:
            return "Box<Map<dynamic, dynamic>>";
        case ValueType::Integer:
            return "Box<int>";
        case ValueType::Boolean:
            return "Box<bool>";
        case ValueType::Text:
            return "Box<String>";
        case ValueType::Double:
            return "Box<double>";
    }
    return "Box<dynamic>";
}

}  // namespace boxstore
