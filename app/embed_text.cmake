# Writes a C++ source that holds a text file as one NUL-terminated array:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DNAME=kSymbol -P embed_text.cmake
file(READ ${INPUT} content HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," content "${content}")
file(WRITE ${OUTPUT} "// Made by the build from ${INPUT}; do not edit.\nextern const char ${NAME}[];\nconst char ${NAME}[] = {${content}'\\0'};\n")
