#pragma once
// A document as one JSON object (UTF-8), as orvessa-cli prints it.

#include <string>

#include "model/PuzzleDocument.h"
#include "text/JsonText.h"

namespace kelvane {

// The document's fields without the surrounding braces:
// "kind", "width", "height", "symmetry", "cells", "marks", "clues", "hint", "answer",
// "theme", "cantUseChar", "size", "statistics".
std::string documentJsonFields(const PuzzleDocument& doc);

}  // namespace kelvane
