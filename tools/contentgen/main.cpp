// quarvelin-contentgen: writes the bundled content tree into the directory named on the
// command line (the directory the program's drive "C:" stands for).
#include <cstdio>
#include <string>

#include "content_tree.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <content directory>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!WriteContentTree(argv[1], &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return 0;
}
