// boxtool: inspect and edit the box files of Velmora's store from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "box_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    boxtool::BoxTool tool(std::cout, std::cerr);
    return tool.run(args);
}
