// Reads a screenshot back inside the browser (which decodes PNG for us) and tells how much is drawn on it.
export async function screenshotColours(page, png) {
  const dataUrl = `data:image/png;base64,${png.toString('base64')}`;
  return page.evaluate(async (url) => {
    const image = await createImageBitmap(await (await fetch(url)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    // Colours in steps of 16 per channel, so that antialiasing and gradients do not count as many colours.
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4 * 7) {
      const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const samples = data.length / (4 * 7);
    const largest = Math.max(...counts.values());
    return { distinct: counts.size, largestShare: largest / samples };
  }, dataUrl);
}
