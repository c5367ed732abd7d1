#include <cstdio>
int main() { std::puts("skiffmelee " SKIFF_VERSION); return 0; }
