// Parses a GIFT file with gift-pegjs alone, the time bench/run.sh compares
// against, and prints how many questions it read (comments not counted).
const fs = require("fs");
const { parse } = require("gift-pegjs");

const text = fs.readFileSync(process.argv[2], "utf8");
const questions = parse(text).filter((item) => item.type !== "Comment");
console.log(questions.length);
