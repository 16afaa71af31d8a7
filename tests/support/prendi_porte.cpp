// Another test program taking loopback ports, for the test that checks that
// two tests running at once are never given the same port. It asks
// PortaLibera for as many ports as its argument says, writes each on a line
// of its standard output, and holds them, listening on none, until its
// standard input ends.
#include "tests/support/porta_libera.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int quante = argc == 2 ? std::atoi(argv[1]) : 0;
    if (quante <= 0) {
        std::fprintf(stderr, "uso: %s numero\n", argv[0]);
        return 2;
    }
    for (int n = 0; n < quante; ++n)
        std::cout << velkor::prova::PortaLibera() << '\n';
    std::cout << "fine" << std::endl;
    std::string riga;
    while (std::getline(std::cin, riga)) {
    }
    return 0;
}
