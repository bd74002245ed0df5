#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/.

The seeds are the frames and scheme files of the unit tests' fixtures: the consistent 12/4
configuration of the transfer tests (input 1 warns on cell 1 and drives output 2 of relay
module 1 after 5 s with blocking, input 13 normally open, block 1 ANDs input 1 with the
inverted output of block 2), blank schemes of other variants, and the requests the programmer
sends. Run it again after changing a fixture; the files are small and checked in.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
INPUTS = {(6, 0): 8, (12, 4): 16, (24, 8): 32, (12, 22): 32}


def crc16(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def with_crc(frame):
    c = crc16(frame)
    return bytes(frame) + bytes([c & 0xFF, c >> 8])


def consistent_image(device_byte):
    image = bytearray(205)
    image[0:4] = bytes([0x41, 0x02, 0x00, 0x85])
    image[4 * 12] = 0x20
    block1 = 4 * 16
    image[block1] = 1  # AND
    image[block1 + 1] = 0x81
    image[block1 + 2] = 0x42
    image[200] = 0x01
    image[201] = 0x10
    image[204] = device_byte
    return bytes(image)


def label(text):
    raw = text.encode("cp1251")[:10]
    return raw + b" " * (10 - len(raw))


def scheme_file(part1, part2, device_byte, image, input_labels=()):
    n = INPUTS[(part1, part2)]
    labels = [label(t) for t in input_labels] + [label("")] * (n - len(input_labels))
    outputs = [label("Сирена")] + [label("")] * 15
    return bytes([0, part1, part2, device_byte]) + image + b"".join(labels) + b"".join(outputs)


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def blank_image(device_byte):
    return bytes(204) + bytes([device_byte])


# Scheme files.
write("scheme_file_fuzz", "consistent_12_4", scheme_file(12, 4, 0x25, consistent_image(0x25),
                                                          ["Давление", "Уровень"]))
write("scheme_file_fuzz", "blank_24_8", scheme_file(24, 8, 0, blank_image(0)))
write("scheme_file_fuzz", "blank_6_0", scheme_file(6, 0, 2, blank_image(2)))
broken = bytearray(consistent_image(0x21))
broken[1] = 0xFF  # relay outputs the variant does not have: repaired on loading
broken[4 * 16] = 9  # no such block type
write("scheme_file_fuzz", "repaired_12_22", scheme_file(12, 22, 0x21, bytes(broken)))


# Replies for the transaction target: records [flags][length][bytes], flags bit 0 = add CRC.
def record(frame, flags=1):
    return bytes([flags, len(frame)]) + bytes(frame)


identify = [1, 17, 3, 12, 4, 0]
image = [1, 68, 205] + list(consistent_image(0x25))
confirm = [6, 14]
busy = [6, 14 | 0x80, 6]
write("transaction_fuzz", "read_then_write",
      bytes([0x05]) + record(identify) + record(image) + record(identify) + record(confirm))
write("transaction_fuzz", "busy_then_confirmed",
      bytes([0x0F]) + record(identify) + record(image) + record(identify) + record(busy, 3)
      + record(confirm))
write("transaction_fuzz", "silent_then_crc_error",
      bytes([0x0A]) + record([], 4) + record(identify, 0) + record(identify) + record(image))

# Request streams for the virtual device: [device choice][kind][address] then pieces
# [length | 0x80 when the line falls silent after it][bytes].


def pieces(*frames):
    out = b""
    for f in frames:
        for start in range(0, len(f), 127):
            chunk = f[start:start + 127]
            out += bytes([len(chunk)]) + chunk
    return out


ident = with_crc([1, 17])
read = with_crc([1, 68])
write_req = with_crc([1, 69] + list(consistent_image(0x22)))
confirm_req = with_crc([3, 14])
clock = with_crc([0, 70, 5, 4, 3, 2, 1])
write("sim_request_fuzz", "identify_read_write_confirm",
      bytes([1, 0, 0]) + pieces(ident, read, write_req, confirm_req, clock))
write("sim_request_fuzz", "garbage_then_identify",
      bytes([2, 0, 0]) + bytes([3, 0xFF, 0x01, 0x11]) + bytes([0x80]) + pieces(ident))
write("sim_request_fuzz", "other_device_and_functions",
      bytes([0x11, 1, 4]) + pieces(with_crc([5, 3, 0, 0, 0, 1]), with_crc([5, 17]),
                                   with_crc([5, 100])))
