/*
 * Finds where an Aiken answer letter stands in the Latin or Cyrillic alphabet, with a letter that
 * looks the same in both counting as its twin. ReadLetterRun reads a run in the alphabet of its
 * first letter, unless a letter is out of place there and the other alphabet fits every letter.
 */
#include "AikenLetters.h"

#include <QStringView>

namespace quizmelt {

namespace {

constexpr QStringView kLatin = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr QStringView kCyrillic = u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
// Upper-case letters that look the same in both alphabets, pair by pair.
constexpr QStringView kLatinTwins = u"ABCEHKMOPTX";
constexpr QStringView kCyrillicTwins = u"АВСЕНКМОРТХ";

QStringView LettersOf(LetterAlphabet alphabet)
{
    return alphabet == LetterAlphabet::Latin ? kLatin : kCyrillic;
}

LetterAlphabet Other(LetterAlphabet alphabet)
{
    return alphabet == LetterAlphabet::Latin ? LetterAlphabet::Cyrillic : LetterAlphabet::Latin;
}

// The look-alike of letter in alphabet, or letter itself.
QChar TwinIn(QChar letter, LetterAlphabet alphabet)
{
    const QStringView from = alphabet == LetterAlphabet::Latin ? kCyrillicTwins : kLatinTwins;
    const QStringView to = alphabet == LetterAlphabet::Latin ? kLatinTwins : kCyrillicTwins;
    const qsizetype at = from.indexOf(letter);
    return at < 0 ? letter : to[at];
}

LetterAlphabet AlphabetOf(QChar letter)
{
    return kCyrillic.contains(letter) || letter == u'Ё' || letter == u'Й' ? LetterAlphabet::Cyrillic
                                                                          : LetterAlphabet::Latin;
}

qsizetype FirstMisplaced(const QList<QChar>& letters, LetterAlphabet alphabet)
{
    for (qsizetype i = 0; i < letters.size(); ++i) {
        if (LetterPlace(letters[i], alphabet) != i)
            return i;
    }
    return -1;
}

}  // namespace

bool IsAnswerLetter(QChar c)
{
    return kLatin.contains(c) || kCyrillic.contains(c) || c == u'Ё' || c == u'Й';
}

// Ё and Й pass IsAnswerLetter but stand in neither list, so they get -1 and are always out of
// place.
int LetterPlace(QChar letter, LetterAlphabet alphabet)
{
    return static_cast<int>(LettersOf(alphabet).indexOf(TwinIn(letter, alphabet)));
}

// letters must not be empty. Example: Cyrillic А, then Latin B, C. In Cyrillic, B's twin В sits at
// place 2, not 1, but Latin fits all three, giving {Latin, -1}.
LetterRun ReadLetterRun(const QList<QChar>& letters)
{
    const LetterAlphabet own = AlphabetOf(letters.front());
    const qsizetype misplaced = FirstMisplaced(letters, own);
    if (misplaced >= 0 && FirstMisplaced(letters, Other(own)) < 0)
        return {Other(own), -1};
    return {own, misplaced};
}

}  // namespace quizmelt
