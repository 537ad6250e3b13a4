#pragma once
// The content hash of a row of the register: SHA-256 over the row's fields
// in a fixed order, each written as a type letter, its length in bytes, a
// colon and its bytes (texts in UTF-8, numbers in decimal, "n" alone for an
// absent value), so that no two different rows give the same input. It is
// made once, when the row is recorded, and travels with the row: a copy of
// the row anywhere (the team's server) is the same row when its fields give
// the same hash.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <cstddef>
#include <cstdint>

class ContentHash {
public:
    ContentHash& Text(const QString& text);
    ContentHash& OptionalText(const QString& text); // an empty text counts as absent
    ContentHash& Bytes(const QByteArray& bytes);
    ContentHash& Number(qint64 number);
    // Lower-case hexadecimal digits, 64 of them.
    QString Hex() const;

private:
    void Field(char type, const QByteArray& bytes);

    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

// SHA-256 of bytes as 64 lower-case hexadecimal digits.
QString Sha256Hex(const std::uint8_t* data, std::size_t size);
