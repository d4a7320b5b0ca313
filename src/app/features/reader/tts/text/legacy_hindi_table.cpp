#include "features/reader/tts/text/legacy_hindi_table.h"

#include <iterator>

namespace {

// Keys and replacements as code points so the table reads the same in any editor; the comment
// of each row shows the characters.
constexpr LegacyHindiEntry kTable[] = {
    // In these fonts "Q" is pha and "+" the nukta: "Q+" is fa. It is written as the one
    // precomposed letter U+095E because the vowel-sign rule moves "f" behind a single character,
    // which must not split the nukta from its consonant ("fQ+" is fi).
    {u"Q+", u"\u095E"},                              // Q+ -> फ़
    {u"dks", u"\u0915\u094B"},                       // dks -> को
    {u"gS", u"\u0939\u0948"},                        // gS -> है
    {u"os", u"\u0935\u0947"},                        // os -> वे
    {u"rd", u"\u0924\u0915"},                        // rd -> तक
    {u"esa", u"\u092E\u0947\u0902"},                 // esa -> में
    {u"dh", u"\u0915\u0940"},                        // dh -> की
    {u"dk", u"\u0915\u093E"},                        // dk -> का
    {u"ds", u"\u0915\u0947"},                        // ds -> के
    {u"ls", u"\u0938\u0947"},                        // ls -> से
    {u"ij", u"\u092A\u0930"},                        // ij -> पर
    {u"us", u"\u0928\u0947"},                        // us -> ने
    {u"Fkk", u"\u0925\u093E"},                       // Fkk -> था
    {u"Fks", u"\u0925\u0947"},                       // Fks -> थे
    {u"Fkh", u"\u0925\u0940"},                       // Fkh -> थी
    {u"gks", u"\u0939\u094B"},                       // gks -> हो
    {u"\u00C2", u"\u0939\u094D\u0928"},              // Â -> ह्न
    {u"\u00A5", u"\u0939\u094D\u0928"},              // ¥ -> ह्न
    {u"v", u"\u0905"},                               // v -> अ
    {u"b", u"\u0907"},                               // b -> इ
    {u"m", u"\u0909"},                               // m -> उ
    {u"_,", u"\u090B"},                              // _, -> ऋ
    {u"d", u"\u0915"},                               // d -> क
    {u"k", u"\u093E"},                               // k -> ा
    {u"D", u"\u0915\u094D"},                         // D -> क्
    {u"K", u"\u091C\u094D\u091E"},                   // K -> ज्ञ
    {u"T", u"\u0924\u094D\u0925"},                   // T -> त्थ
    {u"t", u"\u0924"},                               // t -> त
    {u"r", u"\u0924\u093E"},                         // r -> ता
    {u"R", u"\u0924\u094D"},                         // R -> त्
    {u"u", u"\u0928"},                               // u -> न
    {u"U", u"\u0928\u094D"},                         // U -> न्
    {u"p", u"\u091A"},                               // p -> च
    {u"P", u"\u091A\u094D"},                         // P -> च्
    {u"N", u"\u091B"},                               // N -> छ
    {u"F", u"\u0925\u094D"},                         // F -> थ्
    {u"n", u"\u0926"},                               // n -> द
    {u"\u00E8", u"\u0927\u094D"},                    // è -> ध्
    {u"\u00CB", u"\u0926\u094D\u0917"},              // Ë -> द्ग
    {u"\u00CC", u"\u0926\u094D\u0918"},              // Ì -> द्घ
    {u"\u00CD", u"\u0926\u094D\u0926\u093E"},        // Í -> द्दा
    {u"\u00CE", u"\u0926\u094D\u0927"},              // Î -> द्ध
    {u"\u00CF", u"\u0926\u094D\u092D"},              // Ï -> द्भ
    {u"\u00D0", u"\u0926\u094D\u092E"},              // Ð -> द्म
    {u"\u00D1", u"\u0926\u094D\u092F"},              // Ñ -> द्य
    {u"\u00D2", u"\u0926\u094D\u0935"},              // Ò -> द्व
    {u"\u00D3", u"\u0920\u094D\u0920"},              // Ó -> ठ्ठ
    {u"\u00D4", u"\u0937\u094D\u0920"},              // Ô -> ष्ठ
    {u"\u00D5", u"\u0939\u094D\u0928"},              // Õ -> ह्न
    {u"\u00D6", u"\u0939\u094D\u092E"},              // Ö -> ह्म
    {u"\u00D7", u"\u0939\u094D\u092F"},              // × -> ह्य
    {u"\u00D8", u"\u0939\u094D\u0930"},              // Ø -> ह्र
    {u"\u00D9", u"\u0926\u094D\u092C\u094D\u0930"},  // Ù -> द्ब्र
    {u"c", u"\u092C"},                               // c -> ब
    {u"C", u"\u092C\u094D"},                         // C -> ब्
    {u"H", u"\u092D\u094D"},                         // H -> भ्
    {u"e", u"\u092E"},                               // e -> म
    {u"E", u"\u092E\u094D"},                         // E -> म्
    {u";", u"\u092F"},                               // ; -> य
    {u"::", u"\u092F\u0902"},                        // :: -> यं
    {u"y", u"\u0932"},                               // y -> ल
    {u"Y", u"\u0932\u094D"},                         // Y -> ल्
    {u"o", u"\u0935"},                               // o -> व
    {u"O", u"\u0935\u094D"},                         // O -> व्
    {u"\u2019", u"\u0936\u094D"},                    // ’ -> श्
    {u"\u2018", u"\u0936\u094D"},                    // ‘ -> श्
    {u"\u201D", u"\u0937\u094D"},                    // ” -> ष्
    {u"\u201C", u"\u0937\u094D"},                    // “ -> ष्
    {u"l", u"\u0938"},                               // l -> स
    {u"L", u"\u0938\u094D"},                         // L -> स्
    {u"g", u"\u0939"},                               // g -> ह
    {u"\u00E4", u"\u0939\u0943"},                    // ä -> हृ
    {u"\u00E5", u"\u0939\u094D\u0930"},              // å -> ह्र
    {u"\u00E6", u"\u0915\u094D\u0915"},              // æ -> क्क
    {u"\u00E7", u"\u0915\u094D\u0924"},              // ç -> क्त
    {u"\u00E9", u"\u0939\u094D\u0928"},              // é -> ह्न
    {u"\u00EA", u"\u0939\u094D\u092E"},              // ê -> ह्म
    {u"\u00EB", u"\u0939\u094D\u092F"},              // ë -> ह्य
    {u"\u00EC", u"\u0939\u094D\u0930"},              // ì -> ह्र
    {u"\u00ED", u"\u0926\u094D\u092C\u094D\u0930"},  // í -> द्ब्र
    {u"\u00EE", u"\u0926\u094D\u092C\u094D\u0932"},  // î -> द्ब्ल
    {u"\u00EF", u"\u0926\u094D\u092D"},              // ï -> द्भ
    {u"\u00F0", u"\u0926\u094D\u0926"},              // ð -> द्द
    {u"\u00F1", u"\u0926\u094D\u0927"},              // ñ -> द्ध
    {u"\u00F2", u"\u0926\u094D\u092C"},              // ò -> द्ब
    {u"\u00F3", u"\u0926\u094D\u092D"},              // ó -> द्भ
    {u"\u00F4", u"\u0926\u094D\u092E"},              // ô -> द्म
    {u"\u00F5", u"\u0926\u094D\u092F"},              // õ -> द्य
    {u"\u00F6", u"\u0926\u094D\u0935"},              // ö -> द्व
    {u"\u00F7", u"\u0920\u094D\u0920"},              // ÷ -> ठ्ठ
    {u"\u00F8", u"\u0937\u094D\u0920"},              // ø -> ष्ठ
    {u"\u00F9", u"\u0939\u094D\u0928"},              // ù -> ह्न
    {u"\u00FA", u"\u0939\u094D\u092E"},              // ú -> ह्म
    {u"\u00FB", u"\u0939\u094D\u092F"},              // û -> ह्य
    {u"\u00FC", u"\u0939\u094D\u0930"},              // ü -> ह्र
    {u"\u00FD", u"\u0926\u094D\u092C\u094D\u0930"},  // ý -> द्ब्र
    {u"\u00FE", u"\u0926\u094D\u092C\u094D\u0932"},  // þ -> द्ब्ल
    {u"\u00FF", u"\u0926\u094D\u092D"},              // ÿ -> द्भ
};

}  // namespace

std::span<const LegacyHindiEntry> legacyHindiTable() {
    return {std::begin(kTable), std::end(kTable)};
}
