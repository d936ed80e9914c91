namespace striker {}
