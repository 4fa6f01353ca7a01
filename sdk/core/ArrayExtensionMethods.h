#pragma once

#include <iterator>

#include "eng/core/Log.h"

namespace sdk {

class ArrayExtensionMethods {
public:
    /// The index of the first element equal to `item`, else -1.
    template <class Sequence, class T>
    static int IndexOfItem(const Sequence& source, const T& item) {
        int index = 0;
        for (const auto& element : source) {
            if (element == item) return index;
            ++index;
        }
        return -1;
    }
    /// As above; a null sequence logs an error and gives -1.
    template <class Sequence, class T>
    static int IndexOfItem(const Sequence* source, const T& item) {
        if (!source) {
            eng::Debug::LogError("IndexOfItem Caused: source collection is null");
            return -1;
        }
        return IndexOfItem(*source, item);
    }
};

}  // namespace sdk
