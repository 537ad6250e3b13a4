// Renders the program's picture (the SVG) at build time to the usual icon
// sizes: PNG files for the desktop entry, and the same pixels raw (RGBA,
// premultiplied, row after row) for the window icon, which then needs no
// image decoder and no image plugin at start-up; and an .ico of them all for
// the Windows program and its installer.
//   velotar-icon SOURCE.svg OUTDIR SIZE...
//       writes OUTDIR/velotar-SIZE.png, OUTDIR/velotar-SIZE.rgba and OUTDIR/velotar.ico

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// An .ico holding each size as PNG (what Windows reads since Vista): a
// directory of entries, then the images. 256 is written as 0.
QByteArray IconFile(const QList<QImage>& images) {
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        pngs.append(png.data());
    }
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const quint8 side = images[i].width() >= 256 ? 0 : quint8(images[i].width());
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(pngs[i].size()) << offset;
        offset += pngs[i].size();
    }
    for (const QByteArray& png : pngs)
        out.writeRawData(png.constData(), png.size());
    return ico;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: velotar-icon SOURCE.svg OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QDir().mkpath(args[2]);
    QList<QImage> iconImages;
    for (const QString& sizeText : args.mid(3)) {
        const int size = sizeText.toInt();
        QImage image(size, size, QImage::Format_RGBA8888_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        const QString base = QStringLiteral("%1/velotar-%2").arg(args[2]).arg(size);
        QFile raw(base + QStringLiteral(".rgba"));
        const bool rawWritten =
            raw.open(QIODevice::WriteOnly) &&
            raw.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) ==
                image.sizeInBytes() &&
            raw.flush();
        if (!rawWritten || !image.save(base + QStringLiteral(".png"))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(base));
            return 1;
        }
        if (size >= 16 && size != 22)
            iconImages.append(image.convertToFormat(QImage::Format_ARGB32));
    }
    QFile ico(args[2] + QStringLiteral("/velotar.ico"));
    const QByteArray icoBytes = IconFile(iconImages);
    if (!ico.open(QIODevice::WriteOnly) || ico.write(icoBytes) != icoBytes.size() || !ico.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ico.fileName()));
        return 1;
    }
    return 0;
}
