// The smallest program with the same observable behaviour as queue-demo: the
// same 34 lines, each flushed as it is written, then one formatted read of a
// character. It has no queue at all, so timing queue-demo beside it shows
// what the queue and the script cost on top of the output they must produce.

#include <iostream>

int main()
{
    std::cout << "Fronta je prazdna\n" << std::flush;
    for (int value = 0; value < 10; ++value) {
        std::cout << "Vlozeno " << value << '\n' << std::flush;
    }
    std::cout << "Nelze ulozit " << 10 << '\n' << std::flush;
    std::cout << "Obsahuje " << 10 << " objektu (volnych " << 0 << ")\n" << std::flush;
    for (int value = 0; value < 10; ++value) {
        std::cout << value << '\n' << std::flush;
    }
    for (int value = 0; value < 10; ++value) {
        std::cout << "Vybrano " << value << '\n' << std::flush;
    }
    std::cout << "Nelze vybrat\n" << std::flush;
    char key = 0;
    std::cin >> key;
    return 0;
}
