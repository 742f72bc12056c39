#pragma once

#include <QString>

// While a picture is decoded: the decoders' own warnings go nowhere (a teacher's script reads only
// edgelab's lines on standard error), and a decoder that crashes still leaves one line naming the
// file on the real standard error before the crash takes its usual course. One picture is
// decoded at a time, so that the descriptors and signal actions swapped here are never mixed up.
class Hushed {
public:
    explicit Hushed(const QString& file_name);
    ~Hushed();
    Hushed(const Hushed&) = delete;
    Hushed& operator=(const Hushed&) = delete;
};
