/*
 * Decodes the base64 text of a QuestionImage element into picture bytes and an extension, or into
 * the outcome that explains why the picture is left out.
 */
#include "QuestionPicture.h"

#include "QuestionImage.h"

#include <algorithm>

namespace quizmelt {

QuestionPicture DecodeQuestionPicture(const QByteArray& base64, QStringView fileName)
{
    if (base64.isEmpty())
        return {};
    QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {PictureOutcome::NotBase64, {}, {}};
    if (decoded.decoded.size() > kPictureSizeLimit)
        return {PictureOutcome::TooLarge, {}, {}};
    const QString kind = PictureExtensionOfBytes(decoded.decoded);
    if (kind.isEmpty())
        return {PictureOutcome::NotPicture, {}, {}};
    // A name without any extension keeps none, as the task text's picture had none.
    if (!fileName.isEmpty() && !fileName.contains(u'.'))
        return {PictureOutcome::Read, std::move(decoded.decoded), QString()};
    const QString named = PictureExtensionOfName(fileName);
    return {PictureOutcome::Read, std::move(decoded.decoded), named.isEmpty() ? kind : named};
}

}  // namespace quizmelt
