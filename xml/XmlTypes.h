/*
 * Enumerations used by the XML code: element kinds, output formats, end-of-line styles, node
 * closing styles, string encodings and quote characters, each numbered from zero in declaration
 * order.
 */
#pragma once

namespace quizmelt {

enum TsdElementType {
    xeElement, xeAttribute, xeCharData, xeComment, xeCData, xeCondSection, xeDeclaration,
    xeStylesheet, xeDocType, xeDtdElement, xeDtdAttList, xeDtdEntity, xeDtdNotation,
    xeInstruction, xeWhiteSpace, xeQuotedText, xeEndTag, xeError
};

enum TXmlFormatType { xfCompact, xfReadable, xfPreserve };

enum TsdEolStyle { esLF, esCRLF, esCR };

enum TsdNodeClosingStyle { ncDefault, ncFull, ncClose };

enum TsdStringEncoding {
    seAnsi, seUTF8, seUTF16BE, seUTF16LE, seUTF32BE, seUTF32LE, seUCS4_2143, seUCS4_3412, seEBCDIC
};

enum TsdQuoteStyle { qsQuote, qsApos };

}  // namespace quizmelt
