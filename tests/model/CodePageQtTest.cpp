// The model's Windows-1250 converter, the one every face uses, against Qt's
// "windows-1250" (ICU), which the window used before: both give the same
// bytes and the same characters, so nothing a file or a module holds reads
// otherwise than it did.

#include "CodePage1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

TEST(CodePageAgainstQt, EveryByteDecodesToTheSameCharacter) {
    QStringDecoder decoder("windows-1250");
    ASSERT_TRUE(decoder.isValid());
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString qt = decoder.decode(QByteArrayView(&byte, 1));
        const std::string ours = CodePage1250::ToUtf8(std::string(1, byte));
        EXPECT_EQ(qt.toStdString(), ours) << "byte " << b;
    }
}

TEST(CodePageAgainstQt, EveryCharacterEncodesToTheSameByte) {
    QStringEncoder encoder("windows-1250");
    ASSERT_TRUE(encoder.isValid());
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // Built by hand: QString::fromUcs4 would take U+FEFF for a byte-order mark and drop it.
        QString text;
        if (QChar::requiresSurrogates(c))
            text = QString(QChar(QChar::highSurrogate(c))) + QChar(QChar::lowSurrogate(c));
        else
            text = QString(QChar(static_cast<char16_t>(c)));
        const QByteArray qt = encoder.encode(text);
        const std::string ours = CodePage1250::FromUtf8Substituting(text.toStdString());
        ASSERT_EQ(qt.toStdString(), ours) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(CodePage1250::FromUtf8(text.toStdString()).ok(), CodePage1250::ByteOf(c) >= 0)
            << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

} // namespace
