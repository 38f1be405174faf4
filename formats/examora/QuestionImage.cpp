#include "QuestionImage.h"

#include "Failure.h"
#include "Files.h"
#include "SystemSeams.h"
#include "TextPrimitives.h"
#include "Translation.h"
#include "XmlDocumentHelper.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace quizmelt {

namespace {

// A multiple of three bytes: each piece then encodes without padding.
constexpr qsizetype kPieceSize = 3 * 16384;

// The picture's bytes as base64, read and encoded a piece at a time, so that a
// picture costs its base64 once and no copy of its bytes. Empty for an empty
// file.
QByteArray PictureAsBase64(const QString& imagePath)
{
    InputFile file(imagePath);
    const auto tooLarge = [&imagePath] {
        return Failure(TranslatedText(
            "Failures", QT_TRANSLATE_NOOP("Failures", "Picture file \"%1\" is larger than 64 MiB"),
            {AbsolutePathAsJoined(imagePath)}));
    };
    QByteArray base64;
    base64.reserve((std::min(file.ReportedSize(), kPictureSizeLimit) + 2) / 3 * 4);
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    qsizetype total = 0;
    qsizetype filled = 0;
    for (;;) {
        const qsizetype got = file.Read(piece.data() + filled, kPieceSize - filled);
        filled += got;
        total += got;
        if (total > kPictureSizeLimit)
            throw tooLarge();
        if (filled == kPieceSize || (got == 0 && filled > 0)) {
            base64 += QByteArray::fromRawData(piece.constData(), filled).toBase64();
            filled = 0;
        }
        if (got == 0)
            return base64;
    }
}

}  // namespace

void EmbedQuestionImage(TXmlNode* task, const QString& imagePath)
{
    const QByteArray base64 = PictureAsBase64(imagePath);
    if (base64.isEmpty())
        return;
    TsdElement* image = NodeNewUnicode(task, u"QuestionImage");
    image->SetValue(base64);
    AttributeAddUnicode(image, u"FileName", NewGuidText() + PathExtension(imagePath));
}

}  // namespace quizmelt
