#pragma once
// A numbered text in the language of the run: the program passes its language library's lookup,
// krptool the one of the language it was given.
#include <QString>

#include <functional>

namespace orvalen {

using TextLookup = std::function<QString(int id)>;

} // namespace orvalen
