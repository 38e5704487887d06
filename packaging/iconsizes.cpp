// Writes the window icon as PNG files at the sizes desktop menus ask for, enlarged pixel by pixel so
// that the drawing stays as crisp as it was drawn: iconsizes ICON OUTDIR SIZE...
#include <QImage>
#include <QString>
#include <QTextStream>

#include <cstdlib>

int main(int argc, char* argv[]) {
    QTextStream err(stderr);
    if (argc < 4) {
        err << "usage: iconsizes ICON OUTDIR SIZE...\n";
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        err << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QImage scaled = icon.convertToFormat(QImage::Format_ARGB32)
                                  .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString path = QStringLiteral("%1/%2.png").arg(outDir).arg(size);
        if (!scaled.save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
