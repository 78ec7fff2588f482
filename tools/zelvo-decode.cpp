// zelvo-decode: the name "zelvo decode" had first; the same command.

namespace zelvo::cli {
int RunMain(int argc, char** argv, bool decodeOnly);
}

int main(int argc, char** argv) { return zelvo::cli::RunMain(argc, argv, true); }
