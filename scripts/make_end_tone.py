#!/usr/bin/env python3
"""Writes the closing sound played after a Doppler recording: a short, fading 880 Hz tone, 8 kHz, 8-bit mono."""
import math
import sys
import wave

RATE = 8000
SECONDS = 0.4
FREQUENCY = 880.0


def main(path: str) -> None:
    count = int(RATE * SECONDS)
    samples = bytearray()
    for i in range(count):
        fade = 1.0 - i / count
        value = 128 + int(100 * fade * math.sin(2 * math.pi * FREQUENCY * i / RATE))
        samples.append(max(0, min(255, value)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        out.writeframes(bytes(samples))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/FileAudioEnd.wav")
