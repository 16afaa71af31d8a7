// Another program on a database file, for the tests that check what the
// console does with a file some other program (a database shell, a restore)
// holds at the same time. It opens the file named by its argument through
// the engine's own interface (no Qt, a process of its own, so its locks are
// another program's locks) and runs each line of its standard input as SQL
// on that one connection, answering each line with "ok" or
// "errore <code> <text>". At the end of its input it closes the connection.
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s file\n", argv[0]);
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::cout << "errore " << sqlite3_errcode(db) << " " << sqlite3_errmsg(db) << std::endl;
        sqlite3_close(db);
        return 1;
    }
    // A commit waits for the console's short reads, as a shell with a
    // timeout does; never without end.
    sqlite3_busy_timeout(db, 10000);
    std::string riga;
    while (std::getline(std::cin, riga)) {
        char* testo = nullptr;
        const int rc = sqlite3_exec(db, riga.c_str(), nullptr, nullptr, &testo);
        if (rc == SQLITE_OK)
            std::cout << "ok" << std::endl;
        else
            std::cout << "errore " << rc << " " << (testo ? testo : sqlite3_errstr(rc)) << std::endl;
        sqlite3_free(testo);
    }
    return sqlite3_close(db) == SQLITE_OK ? 0 : 1;
}
