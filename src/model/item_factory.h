#pragma once
// Building an item of a kind: the class the kind maps to, created empty,
// with the kind assigned through the entry-code mapping.

#include "model/question.h"

#include <memory>

namespace zerol {

// An empty item of the class ItemClassOf(kind), QType := kind.
std::unique_ptr<TQuestion> CreateItem(int kind);
// An empty item of class c, its QType left as the class's constructor sets it.
std::unique_ptr<TQuestion> createItemOfClass(ItemClass c);

} // namespace zerol
