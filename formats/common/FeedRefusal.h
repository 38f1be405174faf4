#pragma once

#include <QString>
#include <QStringList>

namespace quizmelt {

// Why the document feed refuses an XML document as a whole.
enum class FeedRefusal {
    NotWellFormed,           // line, the XML reader's reason
    InvalidBytes,            // the encoding's name; a reason for NotWellFormed
    NulCharacter,            // a reason for NotWellFormed
    DeclaresEntities,        // line
    DeclaresAttributeLists,  // line
    TooLong,                 // line, the most characters
    TooManyAttributes,       // line, the most attributes
    Unreadable,              // the device's reason
};

// The message of a refusal in the words of the format being read, in the
// installed translation, with the arguments put in for %1, %2, ...
using FeedRefusalText = QString (*)(FeedRefusal which, const QStringList& arguments);

}  // namespace quizmelt
