// Content hashes of rows and plain SHA-256 of bytes.

#include "ContentHash.h"

void ContentHash::Field(char type, const QByteArray& bytes) {
    m_hash.addData(QByteArray(1, type) + QByteArray::number(bytes.size()) + ':');
    m_hash.addData(bytes);
}

ContentHash& ContentHash::Text(const QString& text) {
    Field('s', text.toUtf8());
    return *this;
}

ContentHash& ContentHash::OptionalText(const QString& text) {
    // An absent value is fed as the lone letter "n", which no field prefix ('s', 'b' or 'i'
    // followed by a length) can equal, so an absent text hashes differently from any present one.
    if (text.isEmpty())
        m_hash.addData(QByteArrayView("n"));
    else
        Text(text);
    return *this;
}

ContentHash& ContentHash::Bytes(const QByteArray& bytes) {
    Field('b', bytes);
    return *this;
}

ContentHash& ContentHash::Number(qint64 number) {
    // The number is written in decimal before being framed as a field, so -12 is fed as "i3:-12",
    // the length counting the digits and the sign.
    Field('i', QByteArray::number(number));
    return *this;
}

QString ContentHash::Hex() const {
    return QString::fromLatin1(m_hash.result().toHex());
}

QString Sha256Hex(const std::uint8_t* data, std::size_t size) {
    return QString::fromLatin1(
        QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
            QCryptographicHash::Sha256)
            .toHex());
}
