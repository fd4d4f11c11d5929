// Writes a generated data folder for profiling by hand: gen_heavy <root> <years> <notes>.
#include "HeavyDataFolder.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::system());
    if (argc != 4)
        return 2;
    return HeavyDataFolder::write(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])) ? 0 : 1;
}
