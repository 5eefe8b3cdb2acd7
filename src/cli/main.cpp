#include "cli/clicommand.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kesta"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    return Cli::run(QCoreApplication::arguments(), out, err, in);
}
