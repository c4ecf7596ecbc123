// Prints a save file's deciphered text, for the runs' checks of what the game kept.
//   save_plain_text FILE
#include <fstream>
#include <iostream>
#include <sstream>

#include "farm/XORcipher.h"
#include "text/UnicodeText.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: save_plain_text FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream ciphered;
    ciphered << in.rdbuf();
    const auto plain = farm::XORcipher::decodeStrict(ciphered.str());
    if (!plain) {
        std::cerr << argv[1] << " is not a ciphered save\n";
        return 1;
    }
    std::cout << text::toUtf8(std::u16string_view(*plain)) << "\n";
    return 0;
}
