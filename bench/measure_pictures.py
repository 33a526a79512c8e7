"""Pictures from other programs: opening a 24-bit picture (a flat drawing,
a smooth gradient, a dithered photo and a noisy photo, each at 726 x 474,
1600 x 1200 and 4000 x 3000, written by Pillow) into the drawing area
against Pillow's decode plus its map to the same palette, round by round;
and the peak memory of the program refusing a 1 GB sparse file and a link
to /dev/zero, against a run that opens nothing."""
import os
import random
import shutil
import subprocess
import tempfile
import time

import gbench
from measure_codec import pillow_ms
from table import Target

ROUNDS = 9
SIZES = [(726, 474), (1600, 1200), (4000, 3000)]
FASTER = 2  # times Pillow's speed, on every picture
COLD = ", no cells built before"
ALONE = ", in the decoder's thread alone"


def gradient(width, height):
    """Light and shade over the picture: red across, green down, blue both."""
    from PIL import Image, ImageChops
    ramp = Image.linear_gradient("L")
    red = ramp.rotate(90).resize((width, height))
    green = ramp.resize((width, height))
    blue = ImageChops.multiply(red, green.transpose(Image.Transpose.FLIP_LEFT_RIGHT))
    return [red, green, blue]


def flat(width, height):
    """A drawing: shapes filled with colours of its own, none of the palette's."""
    from PIL import Image, ImageDraw
    picture = Image.new("RGB", (width, height), (250, 248, 240))
    draw = ImageDraw.Draw(picture)
    rng = random.Random(5)
    colours = [tuple(rng.randrange(256) for _ in range(3)) for _ in range(12)]
    for k in range(60):
        x, y = rng.randrange(width), rng.randrange(height)
        box = [x, y, x + rng.randrange(width // 3), y + rng.randrange(height // 3)]
        (draw.ellipse if k % 2 else draw.rectangle)(box, fill=colours[k % len(colours)])
    return picture


def smooth(width, height):
    from PIL import Image
    return Image.merge("RGB", gradient(width, height))


def noisy(width, height):
    """A photo with grain of its own in every channel, as a sensor gives."""
    from PIL import Image, ImageChops
    channels = [ImageChops.add(c, Image.effect_noise((width, height), 40), scale=1.6)
                for c in gradient(width, height)]
    return Image.merge("RGB", channels)


def dithered(width, height):
    """A photo once reduced to 64 colours with error diffusion, back in 24 bits."""
    from PIL import Image
    return noisy(width, height).quantize(64, dither=Image.Dither.FLOYDSTEINBERG).convert("RGB")


KINDS = [("flat drawing", flat), ("smooth gradient", smooth), ("dithered photo", dithered),
         ("noisy photo", noisy)]


def pillow_open_ms(path, palette):
    """One sample of Pillow: the file decoded and mapped to the palette's
    nearest colours (no dithering)."""
    from PIL import Image

    def once():
        with Image.open(path) as image:
            image.load()
            image.quantize(palette=palette, dither=Image.Dither.NONE)
    return pillow_ms(once)


def opening(bench, work):
    from PIL import Image
    run_palette = os.path.join(bench.build, "run", "fscr8x6.pcx")
    palette = Image.new("P", (1, 1))
    with Image.open(run_palette) as start:
        palette.putpalette(start.getpalette()[:768])
    pictures, kinds = {}, {}
    for kind, make in KINDS:
        for width, height in SIZES:
            name = f"{kind.split()[0]}-{width}x{height}"
            pictures[name] = os.path.join(work, f"{name}.pcx")
            kinds[name] = (kind, width, height)
            make(width, height).save(pictures[name])
    env = dict(os.environ, PCXPAINT_BENCH_PALETTE=run_palette,
               PCXPAINT_BENCH_PICTURES=":".join(f"{n}={p}" for n, p in pictures.items()))
    # Beside the program's way (the cells of its palette built in the
    # background when the palette was set, the rows mapped on a worker as
    # the decoder goes on), the area-sized pictures without either: each
    # open building its own cells, and in the decoder's thread alone. The
    # target is the program's; these rows show what each part brings.
    ways = {"": env,
            COLD: dict(env, PCXPAINT_BENCH_FIRST_OPEN="1"),
            ALONE: dict(env, PCXPAINT_BENCH_NO_WORKER="1")}
    area = "|".join(f"open/{name}$" for name in pictures if name.endswith(f"-{SIZES[0][0]}x{SIZES[0][1]}"))
    ours, theirs = {way: {} for way in ways}, {}
    for r in range(ROUNDS):
        def run_ours():
            for way, way_env in ways.items():
                gbench.one_round(bench.build, "open", ours[way], pattern=None if not way else area, env=way_env)

        def run_pillow():
            for name, path in pictures.items():
                theirs.setdefault(name, []).append(pillow_open_ms(path, palette))
        for step in ((run_ours, run_pillow) if r % 2 == 0 else (run_pillow, run_ours)):
            step()
    for way in ways:
        for name, path in pictures.items():
            kind, width, height = kinds[name]
            if f"open/{name}" not in ours[way]:
                continue
            size = os.path.getsize(path)
            bench.table.compare(f"open of a 24-bit {kind}, {width} x {height} ({size} bytes), into the area{way}",
                                ours[way][f"open/{name}"], "ms", "Pillow decode + map", theirs[name],
                                Target("faster", FASTER) if not way else None, ratio_as="faster",
                                digits=2)


def peak_rss_mb(build, folder, script):
    """The program run headless in folder with the script: its peak
    resident memory in MB. Taken by GNU time, which starts the program from
    its own small process: the kernel's account of a child started from
    this one would hold this one's size, copied at the fork, above the
    program's (a run that opens nothing read 295 MB)."""
    path = os.path.join(folder, "bench.script")
    with open(path, "w") as f:
        f.write(script)
    env = dict(os.environ, PCXPAINT_SCRIPT=path)
    result = subprocess.run(["/usr/bin/time", "-f", "%M", os.path.join(build, "pcxpaint")], cwd=folder,
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(result.stderr.decode().strip().splitlines()[-1]) / 1024


def refusing(bench, work):
    folder = os.path.join(work, "run")
    shutil.copytree(os.path.join(bench.build, "run"), folder)
    pics = os.path.join(folder, "Pics")
    os.makedirs(pics, exist_ok=True)
    with open(os.path.join(pics, "sparse.pcx"), "wb") as f:
        f.truncate(1 << 30)
    os.symlink("/dev/zero", os.path.join(pics, "zero.pcx"))
    start = "move 400 300\nwait 20\n"
    leave = "key alt+x\nwait 20\nkey esc\n"
    samples = {"none": [], "sparse": [], "zero": []}
    for _ in range(5):
        for name in samples:
            opened = "" if name == "none" else f"key ctrl+o\ntext {name}\nkey enter\nwait 20\n"
            samples[name].append(peak_rss_mb(bench.build, folder, start + opened + leave))
    for name, what in (("sparse", "a 1 GB sparse file"), ("zero", "a link to /dev/zero")):
        above = [s - n for s, n in zip(samples[name], samples["none"])]
        normal = sorted(samples["none"])[len(samples["none"]) // 2]
        bench.table.compare(f"peak memory refusing {what}, above a run that opens nothing", above, "MB",
                            f"a run that opens nothing: {normal:.1f} MB", None,
                            Target("at most", 20, "<= 20 MB"), digits=1)


def measure(bench):
    work = tempfile.mkdtemp(prefix="pictures-bench-")
    try:
        try:
            opening(bench, work)
        except ImportError:
            bench.table.missing("open of a 24-bit picture", "python3-pil needed")
        refusing(bench, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
