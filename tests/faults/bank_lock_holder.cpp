// Another program holding the question bank, for the fault tests. It opens the bank,
// takes a lock, prints "READY", holds the lock for the milliseconds given (or, with 0,
// until a line arrives on its standard input), releases it, prints "RELEASED" and ends.
//
//   bank_lock_holder <bank> write|exclusive <milliseconds>
//
// write: a write transaction (BEGIN IMMEDIATE): others may read but not write.
// exclusive: exclusive locking mode with a write transaction: others may do neither.
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

bool run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::cout << "FAILED " << sql << ": " << (error ? error : "") << std::endl;
        sqlite3_free(error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cout << "FAILED usage: bank_lock_holder <bank> write|exclusive <milliseconds>"
                  << std::endl;
        return 2;
    }
    const bool exclusive = std::strcmp(argv[2], "exclusive") == 0;
    const long milliseconds = std::stol(argv[3]);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::cout << "FAILED open: " << sqlite3_errmsg(db) << std::endl;
        return 1;
    }
    if (exclusive && !run(db, "PRAGMA locking_mode = EXCLUSIVE"))
        return 1;
    // A write that changes nothing makes the lock real at once.
    if (!run(db, "BEGIN IMMEDIATE") || !run(db, "UPDATE tblRandom SET sl_no = sl_no WHERE 0"))
        return 1;
    std::cout << "READY" << std::endl;

    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    } else {
        std::string line;
        std::getline(std::cin, line);
    }
    if (!run(db, "ROLLBACK"))
        return 1;
    sqlite3_close(db);
    std::cout << "RELEASED" << std::endl;
    return 0;
}
