#pragma once

#include "Finding.h"
#include "QuestionSink.h"

#include <QChar>
#include <QList>
#include <QStringView>

namespace quizmelt {

// Reads the questions of an Aiken file into the sink under the title, the whole file decoded (line breaks CR LF, a
// lone CR or LF also ending a line). A question is one or more question lines,
// then answer lines "A. text" or "A) text" lettered in order, Latin or Cyrillic
// (А, Б, В ... without Ё and Й; after a Latin letter the blank may be left
// out: "A)text"), then "ANSWER: X". It becomes a single choice task with X's
// answer right; X is read in the alphabet of the answers, a look-alike letter
// of the other alphabet counting as its twin. A question without answers,
// with a letter out of order, without a valid ANSWER line or with fewer than
// two answers is skipped with an error at its first line, added to findings.
// Throws nothing.
void ReadAiken(QStringView text, const QString& title, QuestionSink& sink, QList<Finding>& findings);

// The alphabets that letter Aiken answers: A, B, C ... Z, or А, Б, В ... Я
// without Ё and Й.
enum class LetterAlphabet { Latin, Cyrillic };

// Whether c may letter an answer line: an upper-case Latin or Cyrillic letter.
bool IsAnswerLetter(QChar c);

// The place of letter in alphabet, from 0, where a letter of the other
// alphabet that looks the same (Latin B and Cyrillic В, A and А, C and С ...)
// counts as its look-alike; -1 when the letter has no place there.
int LetterPlace(QChar letter, LetterAlphabet alphabet);

// How the answer letters of a question run.
struct LetterRun {
    LetterAlphabet Alphabet = LetterAlphabet::Latin;
    qsizetype FirstMisplaced = -1;  // the first letter out of order, -1 when all are in order
};

// The alphabet in which the letters run in order from its first letter: the
// alphabet of the first letter, or else the other one (a Latin "A" typed before
// Cyrillic "Б", "В"). When neither fits, the first letter's alphabet and the
// first letter out of order in it. letters is not empty.
LetterRun ReadLetterRun(const QList<QChar>& letters);

}  // namespace quizmelt
